#include "toolbox/tavrotoolbox.h"

TavroToolbox::TavroToolbox(wxFrame* parent) : StandinView(parent, "Switchbox") {}
