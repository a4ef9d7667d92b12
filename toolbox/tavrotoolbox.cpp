#include "toolbox/tavrotoolbox.h"

TavroToolbox::TavroToolbox(wxFrame* parent, ToolHost* host) : StandinView(parent, "Switchbox"), m_host(host) {}
