/*
 * Fills the inherited list with file names. reread splits the pattern at semicolons, lists the
 * folder once for each non-empty piece and drops names already found. It then sorts the names
 * case-insensitively, replaces the entries and lays the list out again. Setting the path always
 * rereads, setting the pattern rereads only once a path is set, and refresh rereads before the
 * base refresh.
 */
#include "platform/ui/controls/file_list_box.h"

#include <algorithm>

#include "platform/runtime/ansi_case.h"
#include "platform/runtime/files.h"

namespace qf::ui {

FileListBox::FileListBox(Control* parent, std::string name) : ListBox(parent, std::move(name)) {}

void FileListBox::setPath(std::string path) {
    path_ = std::move(path);
    reread();
}

void FileListBox::setPattern(std::string pattern) {
    pattern_ = std::move(pattern);
    if (!path_.empty()) reread();
}

void FileListBox::refresh() {
    reread();
    ListBox::refresh();
}

void FileListBox::reread() {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        // Each pass takes the piece up to the next ';' or to the end; after trimming blanks,
        // "*.txt; *.bmp" yields "*.txt" and then "*.bmp".
        const std::size_t end = pattern_.find(';', start);
        std::string one = pattern_.substr(start, end == std::string::npos ? std::string::npos : end - start);
        one.erase(0, one.find_first_not_of(' '));
        one.erase(one.find_last_not_of(' ') + 1);
        if (one == "*.*") one = "*";
        if (!one.empty())
            for (std::string& n : listFiles(path_, one))
                if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(std::move(n));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return asciiLessNoCase(a, b); });
    clear();
    for (std::string& n : names) items().add(std::move(n));
    layout();
}

void FileListBox::resetToDefaults() {
    ListBox::resetToDefaults();
    path_.clear();
    pattern_ = "*.*";
}

}  // namespace qf::ui
