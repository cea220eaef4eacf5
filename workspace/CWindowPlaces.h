// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kept size and place of each feature window, by name, in
// $XDG_CONFIG_HOME/voxhive/windows.conf (~/.config/voxhive/ by default): a
// line "NAME X Y WIDTH HEIGHT" each, X and Y of the frame, the size inside it.

#include <map>
#include <string>
#include <vector>

#include "workspace/WindowLayout.h"

class CWindowPlaces {
public:
    explicit CWindowPlaces(std::string path);
    static std::string DefaultPath();

    // Reads the file (none is no error). A line that cannot be read is left
    // out, reported in warnings and written back as it was.
    void Load(std::vector<std::string>& warnings);
    bool Find(const std::string& name, WindowRect& place) const;
    // A name is one word of letters, digits, '-' and '_'; others are ignored.
    void Set(const std::string& name, const WindowRect& place);
    // Writes beside the file and renames it over; makes the folder. 1, or 0
    // with the reason.
    int Save(std::string& error) const;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::map<std::string, WindowRect> m_places;
    std::vector<std::string> m_unread;
    bool m_bUnreadable = false;  // there but not readable: never replaced
};
