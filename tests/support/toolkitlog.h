// The toolkit's own complaints (GTK and GLib criticals and warnings) as a
// test can see them.  The test main installs the capture before the toolkit
// starts; every message still reaches stderr as before.
#pragma once

#include <string>
#include <vector>

// Routes GLib's log through the capture; call once, before the toolkit starts.
void CaptureToolkitLog();
// The criticals and warnings logged since the last call, as "Domain: text".
std::vector<std::string> TakeToolkitComplaints();
