// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list of the numbers 0..n-1 in some order, where taking out the item at a
// place and putting one back before a place both cost O(log n): the call
// shuffle does n of each, which on a plain array grows with n squared.
// An implicit treap: nodes are keyed by their place, not by their value.

#include <cstddef>
#include <cstdint>
#include <vector>

class CPositionTree {
public:
    // Holds 0..count-1 in rising order; all nodes are allocated here.
    explicit CPositionTree(int count);

    int Count() const { return SizeOf(m_nRoot); }
    // Takes out the item at place (0..Count()-1) and returns it.
    int RemoveAt(int place);
    // Puts item, which must be out of the list, before the item at place;
    // place Count() puts it at the end.
    void InsertBefore(int place, int item);
    // The items in list order.
    std::vector<int> Items() const;

private:
    static constexpr int kNone = -1;

    int SizeOf(int node) const { return node == kNone ? 0 : m_size[node]; }
    void Update(int node) { m_size[node] = 1 + SizeOf(m_left[node]) + SizeOf(m_right[node]); }
    // Splits tree into its first count items and the rest.
    void Split(int tree, int count, int& first, int& rest);
    int Merge(int first, int rest);

    std::vector<int> m_left;
    std::vector<int> m_right;
    std::vector<int> m_size;
    std::vector<std::uint32_t> m_priority;
    int m_nRoot = kNone;
};
