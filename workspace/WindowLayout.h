// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a feature window goes on the screen: beside the main window, on the
// same screen, over neither the main window nor another feature window.
// Rectangles are window frames in screen pixels.

#include <vector>

struct WindowRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    bool Empty() const { return w <= 0 || h <= 0; }
    bool Overlaps(const WindowRect& other) const;
    // Whether the whole of this lies within room.
    bool Inside(const WindowRect& room) const;
    bool operator==(const WindowRect&) const = default;
};

struct PlaceRequest {
    WindowRect screen;              // the room the screen leaves for windows
    WindowRect main;                // the main window's frame
    std::vector<WindowRect> taken;  // frames of the other windows shown
    int width = 0;                  // the frame wanted
    int height = 0;
    int minWidth = 0;  // the smallest frame the window can use
    int minHeight = 0;
    int gap = 8;  // kept free between two windows
};

// The frame for the window: the wanted size where one fits free of every
// other window, nearest the main window (right of it first, then left, then
// below or above); else the largest smaller one that fits, down to the
// smallest usable; else the place with the least overlap, on the screen.
WindowRect PlaceBeside(const PlaceRequest& request);

// Whether a kept frame can be used again as it is: on the screen and clear of
// the main window and the others.
bool PlaceStillFree(const WindowRect& kept, const PlaceRequest& request);
