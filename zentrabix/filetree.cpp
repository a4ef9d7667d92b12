#include "zentrabix/filetree.h"

#include <wx/filefn.h>

FileTreeCntrl::FileTreeCntrl(wxWindow* parent, ZentrabixFrame* frame)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT),
      m_frame(frame) {}

void FileTreeCntrl::UpdateFileList() {
    m_directory = wxGetCwd();
    DeleteAllItems();
    AddRoot("Files");
}
