// The file list box: the regular files of a folder (Path) whose names
// match a pattern (Pattern, "*.*" by default; several patterns separated
// by ";"), sorted alphabetically without regard to case, as the runtime's
// file listing sorts them. Path is a game path (either separator, any
// case); assigning Path or Pattern, or calling refresh(), reads the folder
// again. A folder that does not exist raises 76.
#pragma once

#include <string>

#include "platform/ui/controls/list_box.h"

namespace qf::ui {

class FileListBox : public ListBox {
public:
    explicit FileListBox(Control* parent, std::string name = {});

    const std::string& path() const { return path_; }
    void setPath(std::string path);
    const std::string& pattern() const { return pattern_; }
    void setPattern(std::string pattern);
    void refresh() override;

    void resetToDefaults() override;

private:
    void reread();

    std::string path_;
    std::string pattern_ = "*.*";
};

}  // namespace qf::ui
