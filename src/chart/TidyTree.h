// The tidy tree layout behind the chart: every node gets a position along the
// breadth of the chart (across its rows), parents centred over their
// children, neighbouring subtrees moved as close together as their outlines
// allow and the small subtrees between two large ones spaced evenly. Runs in
// time linear in the number of nodes and without recursion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrel::chart {

class TidyTree {
public:
    using Index = std::int32_t;
    static constexpr Index kNone = -1;

    void reserve(std::size_t count) { nodes_.reserve(count); }
    // Adds a node of the given half size (along the breadth) as the last
    // child of the parent, an earlier node; the first node is the root and
    // has parent kNone. Nodes come in pre-order. Returns the node's index.
    Index add(Index parent, double halfSize);
    std::size_t size() const { return nodes_.size(); }

    // Places every node: neighbours on one level keep at least `gap` between
    // their extents. The root's centre is at 0.
    void layout(double gap);
    // The node's centre along the breadth, after layout.
    double centre(Index node) const { return nodes_[static_cast<std::size_t>(node)].prelim; }
    double halfSize(Index node) const { return nodes_[static_cast<std::size_t>(node)].half; }
    std::int32_t level(Index node) const { return nodes_[static_cast<std::size_t>(node)].level; }

private:
    struct Node {
        Index parent = kNone;
        Index firstChild = kNone;
        Index lastChild = kNone;
        Index prevSibling = kNone;
        Index nextSibling = kNone;
        // The node's place among its siblings, from 0.
        Index number = 0;
        Index thread = kNone;
        Index ancestor = kNone;
        // While the children are placed: the ancestor that shifts are charged
        // to by default; during the walk: the next child to visit.
        Index defaultAncestor = kNone;
        Index cursor = kNone;
        std::int32_t level = 0;
        double half = 0;
        double prelim = 0;
        double mod = 0;
        double shift = 0;
        double change = 0;
    };

    Node& at(Index i) { return nodes_[static_cast<std::size_t>(i)]; }
    double distance(Index left, Index right) const;
    Index nextLeft(Index v) { return at(v).firstChild != kNone ? at(v).firstChild : at(v).thread; }
    Index nextRight(Index v) { return at(v).lastChild != kNone ? at(v).lastChild : at(v).thread; }
    void finish(Index v);
    Index apportion(Index v, Index defaultAncestor);
    void moveSubtree(Index from, Index to, double shift);
    void executeShifts(Index v);

    std::vector<Node> nodes_;
    double gap_ = 0;
};

} // namespace kestrel::chart
