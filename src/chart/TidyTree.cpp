#include "chart/TidyTree.h"

namespace kestrel::chart {

TidyTree::Index TidyTree::add(Index parent, double halfSize)
{
    const auto index = static_cast<Index>(nodes_.size());
    Node node;
    node.parent = parent;
    node.half = halfSize;
    node.ancestor = index;
    if (parent != kNone) {
        Node& p = at(parent);
        node.level = p.level + 1;
        if (p.lastChild != kNone) {
            node.prevSibling = p.lastChild;
            node.number = at(p.lastChild).number + 1;
            at(p.lastChild).nextSibling = index;
        } else {
            p.firstChild = index;
        }
        p.lastChild = index;
    }
    nodes_.push_back(node);
    return index;
}

double TidyTree::distance(Index left, Index right) const
{
    return nodes_[static_cast<std::size_t>(left)].half + nodes_[static_cast<std::size_t>(right)].half + gap_;
}

void TidyTree::layout(double gap)
{
    if (nodes_.empty())
        return;
    gap_ = gap;
    // Post-order, each sibling after the one before it: a node is finished
    // once all of its children are, and then fitted against its left
    // siblings' subtrees.
    std::vector<Index> stack{0};
    at(0).cursor = at(0).firstChild;
    at(0).defaultAncestor = at(0).firstChild;
    while (!stack.empty()) {
        const Index v = stack.back();
        const Index child = at(v).cursor;
        if (child != kNone) {
            at(v).cursor = at(child).nextSibling;
            at(child).cursor = at(child).firstChild;
            at(child).defaultAncestor = at(child).firstChild;
            stack.push_back(child);
            continue;
        }
        stack.pop_back();
        finish(v);
        const Index parent = at(v).parent;
        if (parent != kNone)
            at(parent).defaultAncestor = apportion(v, at(parent).defaultAncestor);
    }
    // Final positions: each node's preliminary place plus the modifiers of
    // all its ancestors. Parents come before their children, so one pass in
    // index order adds them up; `change` holds the sum of the ancestors' mods.
    at(0).change = 0;
    for (std::size_t i = 1; i < nodes_.size(); ++i) {
        const Node& parent = nodes_[static_cast<std::size_t>(nodes_[i].parent)];
        nodes_[i].change = parent.change + parent.mod;
    }
    for (Node& node : nodes_)
        node.prelim += node.change;
    const double rootCentre = nodes_[0].prelim;
    for (Node& node : nodes_)
        node.prelim -= rootCentre;
}

void TidyTree::finish(Index v)
{
    Node& node = at(v);
    const Index left = node.prevSibling;
    if (node.firstChild == kNone) {
        node.prelim = left != kNone ? at(left).prelim + distance(left, v) : 0;
        return;
    }
    executeShifts(v);
    const double midpoint = (at(node.firstChild).prelim + at(node.lastChild).prelim) / 2;
    if (left != kNone) {
        node.prelim = at(left).prelim + distance(left, v);
        node.mod = node.prelim - midpoint;
    } else {
        node.prelim = midpoint;
    }
}

// Pushes the subtree of v right until its left outline clears the right
// outline of every subtree to its left, following both outlines down level
// by level (threads link an outline on past a subtree that ends early).
TidyTree::Index TidyTree::apportion(Index v, Index defaultAncestor)
{
    const Index left = at(v).prevSibling;
    if (left == kNone)
        return defaultAncestor;
    Index vip = v;
    Index vop = v;
    Index vim = left;
    Index vom = at(at(v).parent).firstChild;
    double sip = at(vip).mod;
    double sop = at(vop).mod;
    double sim = at(vim).mod;
    double som = at(vom).mod;
    while (nextRight(vim) != kNone && nextLeft(vip) != kNone) {
        vim = nextRight(vim);
        vip = nextLeft(vip);
        vom = nextLeft(vom);
        vop = nextRight(vop);
        at(vop).ancestor = v;
        const double shift = (at(vim).prelim + sim) - (at(vip).prelim + sip) + distance(vim, vip);
        if (shift > 0) {
            const Index ancestor = at(at(vim).ancestor).parent == at(v).parent ? at(vim).ancestor : defaultAncestor;
            moveSubtree(ancestor, v, shift);
            sip += shift;
            sop += shift;
        }
        sim += at(vim).mod;
        sip += at(vip).mod;
        som += at(vom).mod;
        sop += at(vop).mod;
    }
    if (nextRight(vim) != kNone && nextRight(vop) == kNone) {
        at(vop).thread = nextRight(vim);
        at(vop).mod += sim - sop;
    }
    if (nextLeft(vip) != kNone && nextLeft(vom) == kNone) {
        at(vom).thread = nextLeft(vip);
        at(vom).mod += sip - som;
        defaultAncestor = v;
    }
    return defaultAncestor;
}

// Moves the subtree of `to` right by the shift and notes, for executeShifts,
// that the subtrees between `from` and `to` move by a share of it each.
void TidyTree::moveSubtree(Index from, Index to, double shift)
{
    const double subtrees = at(to).number - at(from).number;
    at(to).change -= shift / subtrees;
    at(to).shift += shift;
    at(from).change += shift / subtrees;
    at(to).prelim += shift;
    at(to).mod += shift;
}

void TidyTree::executeShifts(Index v)
{
    double shift = 0;
    double change = 0;
    for (Index w = at(v).lastChild; w != kNone; w = at(w).prevSibling) {
        Node& node = at(w);
        node.prelim += shift;
        node.mod += shift;
        change += node.change;
        shift += node.shift + change;
    }
}

} // namespace kestrel::chart
