// QorUiGaUnnamedComponents.h - the names under which the component editor
// shows grids, components and assignments that have none of their own:
// numbered names made from one base text per kind, in the order the
// hierarchy and the lists are visited.
#pragma once
#include <map>
#include <string>

class QorDbGridAssembly;
class QorDbGridAssemblyStyle;
class QorGaComponentSet;
class QorGeGridAssemblyDef;
class QorImpObj;

class QorUiGaUnnamedComponents {
public:
  QorUiGaUnnamedComponents();
  virtual ~QorUiGaUnnamedComponents() = default;

  /// True, the name untouched, when it is not empty; otherwise the name the
  /// component is shown under (dropped from the map with `erase`), false.
  bool componentName(std::string& name, const QorImpObj* component, bool erase);
  bool componentName(std::string& name, const QorImpObj* component) const;
  bool assignmentName(std::string& name, const QorImpObj* assignment, bool erase);
  bool assignmentName(std::string& name, const QorImpObj* assignment) const;
  void setComponentName(const QorImpObj* component, const std::string& text);
  /// The name an old object was shown under now belongs to its replacement.
  void moveComponentName(const QorImpObj* from, const QorImpObj* to);
  /// The grid's own name; the top-grid text for a nested grid without one;
  /// the custom-grid text for any other grid, named or not.
  void defaultGridName(const QorGeGridAssemblyDef* grid, std::string& name) const;

  void buildFromObject(const QorDbGridAssembly& object);
  void buildFromStyle(const QorDbGridAssemblyStyle& style);
  /// Names the unnamed cell, boundary-edge and internal-edge assignments of the grid.
  void buildAssignmentNames(const QorGeGridAssemblyDef* grid);

  const std::string& topGridText() const { return mTopGridText; }
  /// The labels of unnamed components of each kind.
  const std::string& infillText() const { return mInfillBase; }
  const std::string& divisionText() const { return mDivisionBase; }
  const std::string& boundaryEdgeText() const { return mBoundaryEdgeBase; }
  const std::string& internalEdgeText() const { return mInternalEdgeBase; }

private:
  void build(const QorGaComponentSet* components, const QorGeGridAssemblyDef* grid);

  std::map<const QorImpObj*, std::string> mComponentNames;
  std::map<const QorImpObj*, std::string> mAssignmentNames;
  std::string mTopGridText;
  std::string mNestedGridBase;
  std::string mCustomGridText;
  std::string mInfillBase;
  std::string mDivisionBase;
  std::string mBoundaryEdgeBase;
  std::string mInternalEdgeBase;
  std::string mCellAssignmentBase;
  std::string mBoundaryAssignmentBase;
  std::string mInternalAssignmentBase;
};
