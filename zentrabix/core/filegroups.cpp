/*
 * Sorts a directory's visible plain files into the file tree's groups and decides what a
 * double-click or a context menu does for a tree item. ListPlainFiles reads the names.
 * GroupFileNames sorts them and puts each into the bucket ClassifyFileName picks, leaving out
 * names whose extension holds "~". The bucket index is the FileGroup value, so kFileGroupLabels
 * must follow the enum's order. DoubleClickAction and FileTreeMenu both go by the item kind and
 * the name's extension; the menu also goes by which tool windows are open.
 */
#include "zentrabix/core/filegroups.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "hwqlib/hwqlib.h"

namespace zx {

// Indexed by static_cast<int>(FileGroup), so this order must match the enum, from Source first to
// Other last.
const char* const kFileGroupLabels[kFileGroupCount] = {"TAVRO assembler source",
                                                       "TAVRO memory source (.qmem)",
                                                       "TAVRO control store source (.qcs)",
                                                       "Loadfile (.s19)",
                                                       "Listfile (.lst)",
                                                       "Other files"};

std::optional<FileGroup> ClassifyFileName(const std::string& name) {
    const std::string ext = FileExtension(name);
    // The first three groups are tested through ExtensionIs, while "s19" and "lst" compare
    // FileExtension's result with ==, byte for byte.
    if (ExtensionIs(name, "stavro")) return FileGroup::Source;
    if (ExtensionIs(name, "qmem")) return FileGroup::MemorySource;
    if (ExtensionIs(name, "qcs")) return FileGroup::ControlStore;
    if (ext == "s19") return FileGroup::LoadFile;
    if (ext == "lst") return FileGroup::ListFile;
    // The test for "~" comes only after every group test, so a name already matched above is never
    // dropped here.
    if (ext.find('~') != std::string::npos) return std::nullopt;
    return FileGroup::Other;
}

FileGroups GroupFileNames(std::vector<std::string> names) {
    // Sorting first keeps each bucket in byte order, because push_back keeps the input order;
    // `names` is a by-value copy, so moving its strings out leaves the caller's vector alone.
    std::sort(names.begin(), names.end());
    FileGroups groups;
    for (auto& n : names)
        if (const auto g = ClassifyFileName(n)) groups[static_cast<int>(*g)].push_back(std::move(n));
    return groups;
}

std::optional<std::vector<std::string>> ListPlainFiles(const std::string& directory) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overloads keep the iterator from throwing. A directory that cannot be opened
    // gives nullopt, while an error partway through stops the walk and returns the names gathered
    // so far.
    fs::directory_iterator it(directory, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        std::error_code fileEc;
        // Names starting with '.' are skipped. is_regular_file follows links, so a link to a file
        // counts; a failed status check reads as not regular and skips the entry.
        if (name.empty() || name[0] == '.' || !it->is_regular_file(fileEc)) continue;
        names.push_back(name);
    }
    return names;
}

FileAction DoubleClickAction(TreeItemKind kind, const std::string& name, bool openInEditor) {
    // Groups and the None kind fall through to Nothing on the next line.
    if (kind == TreeItemKind::Root) return FileAction::Refresh;
    if (kind != TreeItemKind::File) return FileAction::Nothing;
    if (ExtensionIs(name, "lst")) return FileAction::Open;
    // A source that an editor page already holds is assembled; otherwise it is opened.
    if (ExtensionIs(name, "stavro")) return openInEditor ? FileAction::Assemble : FileAction::Open;
    if (ExtensionIs(name, "s19")) return FileAction::LoadComputer;
    if (ExtensionIs(name, "qcs")) return FileAction::LoadBuilder;
    if (ExtensionIs(name, "qmem")) return FileAction::LoadDatapath;
    return FileAction::Nothing;
}

std::optional<std::vector<MenuEntry>> FileTreeMenu(TreeItemKind kind, const std::string& name, bool openInEditor,
                                                   const ToolWindows& tools) {
    // Only None and Group give nullopt. A file whose extension matches nothing and which is open
    // in an editor gets an empty list, and that list is still shown.
    if (kind == TreeItemKind::Root) return std::vector<MenuEntry>{{ID_REFRESH_LIST, "Refresh list"}};
    if (kind != TreeItemKind::File) return std::nullopt;
    std::vector<MenuEntry> menu;
    if (!openInEditor) menu.push_back({ID_OPEN_SELECTED_FILE, "Open file"});
    if (ExtensionIs(name, "stavro")) menu.push_back({ID_ASSEMBLE_SELECTED_FILE, "Assemble TAVRO source"});
    // For memory, control store and load files, the load entry is offered while the matching tool
    // window is open, and the debug or edit entry while it is closed.
    if (ExtensionIs(name, "qmem"))
        menu.push_back(tools.datapathOpen ? MenuEntry{ID_LOAD_SELECTED_MEMORY_FILE, "Load to main memory"}
                                          : MenuEntry{ID_DEBUG_SELECTED_MEMORY_FILE, "Debug with micro architecture"});
    if (ExtensionIs(name, "qcs"))
        menu.push_back(tools.builderOpen
                           ? MenuEntry{ID_LOAD_SELECTED_CONTROL_STORE_FILE, "Append control store content"}
                           : MenuEntry{ID_DEBUG_SELECTED_CONTROL_STORE_FILE, "Edit/Test in Instruction Builder"});
    if (ExtensionIs(name, "s19"))
        menu.push_back(tools.computerOpen ? MenuEntry{ID_LOAD_SELECTED_FILE, "Load to TAVRO processor simulator"}
                                          : MenuEntry{ID_DEBUG_SELECTED_FILE, "Debug with TAVRO processor simulator"});
    return menu;
}

}  // namespace zx
