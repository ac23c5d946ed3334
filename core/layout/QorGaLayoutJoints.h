// QorGaLayoutJoints.h - where members of a grid assembly layout meet: the
// butts, mitres and corner decisions that trim each member's ends, and the
// re-pairing of members around a member that was hidden.
#pragma once
#include <vector>

#include "KyGePoint2d.h"

class QorGaLayout;
class QorGaLayoutEdge;
struct QorGaLayoutCell;
struct QorGaLayoutNode;

class QorGaLayoutJoints {
public:
  explicit QorGaLayoutJoints(QorGaLayout& layout) : mLayout(layout) {}

  /// Two boundary members following each other: the corner rule at the node they share.
  void cornerAtSharedNode(QorGaLayoutEdge& p, QorGaLayoutEdge& q);
  /// Members meeting at a node, each at its start (0) or end (1).
  void corner(QorGaLayoutEdge& p, int endP, QorGaLayoutEdge& q, int endQ);
  /// An internal member ending on its cell's side at its start (0) or end (1).
  void endRule(QorGaLayoutEdge& edge, const QorGaLayoutCell& cell, int end);
  /// A's end against B: to B's far face (first form) or near face.
  void butt(QorGaLayoutEdge& a, int endA, QorGaLayoutEdge& b, int endB, bool firstForm);
  void mitre(QorGaLayoutEdge& p, int endP, QorGaLayoutEdge& q, int endQ);
  /// E's end between the crossing members F1 (on E's right seen from the
  /// node) and F2 (on its left): cut flat, single or double mitred to their faces.
  void face(QorGaLayoutEdge& e, int endE, QorGaLayoutEdge& f1, int endF1, QorGaLayoutEdge& f2,
            int endF2);
  /// The members ending at a node of a custom grid meet: corners of the
  /// boundary with the rest cut to them, or internal members by rank.
  void customNode(QorGaLayoutNode& node);
  /// After members were hidden: the remaining ones at each hidden node meet again.
  void repairHiddenNodes();

private:
  /// Whether the member runs into a mitred start or end boundary at that end.
  bool runsIntoMiterBoundary(const QorGaLayoutEdge& edge, int end) const;
  /// The set-back of the member's definition at that end, in the grid's positive direction.
  double setback(const QorGaLayoutEdge& edge, int end) const;
  void repairNode(QorGaLayoutNode& node);
  struct Member {
    QorGaLayoutEdge* edge;
    int end;
    double angle;
  };
  /// Internal members of more than two by rank: cut to stronger ones or met in groups.
  void rankedMembers(std::vector<Member>& members);
  /// Members of one group in angular order meet their neighbours face to face.
  void manyMembers(const std::vector<Member>& group);

  QorGaLayout& mLayout;
};
