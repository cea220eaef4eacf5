// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/CPositionTree.h"

// Keeps a permutation as a treap in parallel arrays: an item's number is also its index into them,
// and its place is never stored but follows from subtree sizes. Both edits are made of Split and
// Merge, which relink existing nodes and refresh the sizes on the way back up. Callers must keep
// places and items in range.
CPositionTree::CPositionTree(int count)
    : m_left(static_cast<size_t>(count), kNone),
      m_right(static_cast<size_t>(count), kNone),
      m_size(static_cast<size_t>(count), 1),
      m_priority(static_cast<size_t>(count)) {
    // Priorities come from a generator of their own: the program's random
    // generator must see exactly the draws of the shuffle, nothing more.
    std::uint32_t state = 2463534242u;
    // The start value is fixed, so the tree takes the same shape for the same calls.
    for (std::uint32_t& priority : m_priority) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        priority = state;
    }
    // Each item joins at the right end, which gives the rising order.
    for (int item = 0; item < count; ++item) m_nRoot = Merge(m_nRoot, item);
}

void CPositionTree::Split(int tree, int count, int& first, int& rest) {
    if (tree == kNone) {
        first = rest = kNone;
        return;
    }
    const int leftSize = SizeOf(m_left[tree]);
    if (count <= leftSize) {
        // The root belongs to rest here, and what is left of its left subtree becomes its new left
        // child.
        Split(m_left[tree], count, first, m_left[tree]);
        rest = tree;
    } else {
        // With leftSize 3 and count 5, the left subtree and root supply 4 items, so 1 more comes
        // from the right.
        Split(m_right[tree], count - leftSize - 1, m_right[tree], rest);
        first = tree;
    }
    Update(tree);
}

int CPositionTree::Merge(int first, int rest) {
    if (first == kNone) return rest;
    if (rest == kNone) return first;
    // The higher priority becomes the root, which keeps the expected depth logarithmic whatever
    // the order of edits.
    if (m_priority[first] > m_priority[rest]) {
        m_right[first] = Merge(m_right[first], rest);
        Update(first);
        return first;
    }
    m_left[rest] = Merge(first, m_left[rest]);
    Update(rest);
    return rest;
}

int CPositionTree::RemoveAt(int place) {
    int before, rest, item, after;
    Split(m_nRoot, place, before, rest);
    Split(rest, 1, item, after);
    m_nRoot = Merge(before, after);
    return item;
}

void CPositionTree::InsertBefore(int place, int item) {
    // Merge takes whole trees, so the item must first be a lone node without old links.
    m_left[item] = m_right[item] = kNone;
    m_size[item] = 1;
    int before, after;
    Split(m_nRoot, place, before, after);
    m_nRoot = Merge(Merge(before, item), after);
}

std::vector<int> CPositionTree::Items() const {
    std::vector<int> items;
    items.reserve(static_cast<size_t>(Count()));
    std::vector<int> stack;
    int node = m_nRoot;
    while (node != kNone || !stack.empty()) {
        while (node != kNone) {
            stack.push_back(node);
            node = m_left[node];
        }
        node = stack.back();
        stack.pop_back();
        items.push_back(node);
        node = m_right[node];
    }
    return items;
}
