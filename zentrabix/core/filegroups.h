// The file tree's rules as plain code: which group a file name falls in,
// what a double-click on an item does and which context-menu items it gets.
// Extensions (hwqlib's FileExtension) are compared without regard to case
// except where the groups say otherwise; names themselves are compared as
// the platform does.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "zentrabix/core/filetreeids.h"

namespace zx {

enum class FileGroup { Source, MemorySource, ControlStore, LoadFile, ListFile, Other };
constexpr int kFileGroupCount = 6;

// The group labels, in tree order.
extern const char* const kFileGroupLabels[kFileGroupCount];

// The group of a listed name, or nothing for a name whose extension holds
// "~" (the editor's backup copies among them).
std::optional<FileGroup> ClassifyFileName(const std::string& name);

using FileGroups = std::array<std::vector<std::string>, kFileGroupCount>;
// Names sorted by name (byte order), then dealt into their groups.
FileGroups GroupFileNames(std::vector<std::string> names);

// The plain files of a directory (links to files count), without hidden
// ones; nothing when the directory cannot be read.
std::optional<std::vector<std::string>> ListPlainFiles(const std::string& directory);

enum class TreeItemKind { None, Root, Group, File };

enum class FileAction { Nothing, Refresh, Open, Assemble, LoadComputer, LoadDatapath, LoadBuilder };

// A raw double-click acts on the selected item; `openInEditor` tells whether
// an editor page holds the file.
FileAction DoubleClickAction(TreeItemKind kind, const std::string& name, bool openInEditor);

struct MenuEntry {
    int id;             // one of the file tree's commands in the shell's list
    const char* label;  // untranslated English text
};

struct ToolWindows {
    bool computerOpen = false;
    bool datapathOpen = false;
    bool builderOpen = false;
};

// The context menu of an item; nothing means no menu is shown (no item, a
// group).  An empty list is still shown.
std::optional<std::vector<MenuEntry>> FileTreeMenu(TreeItemKind kind, const std::string& name, bool openInEditor,
                                                   const ToolWindows& tools);

}  // namespace zx
