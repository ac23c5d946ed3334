// QorUiDlgGaCompSelect.h - the components of one kind (infills, boundary
// edges or internal edges) that a grid-assembly object or its style offers,
// as a tree under the object or style; the user picks one by name.
#pragma once
#include <memory>
#include <string>

#include "KyAfxControls.h"
#include "QorGenericDbObject.h"
#include "QorRmWindows.h"

class QorDbGridAssembly;
class QorDbGridAssemblyStyle;
class KyDbObject;
class QorGaComponentSet;
class QorUiGaCompImages;

/// Where the components come from: the edited object, the entity or style
/// whose components are offered, and whether every style of the object's
/// kind is offered instead.
struct QorGaComponentSource {
  const QorDbGridAssembly* object = nullptr;
  QorGenericDbObject holder;
  bool styleMode = false;
};

class QorUiDlgGaCompSelect : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 1974;
  static constexpr int kTree = 6835;
  static constexpr int kPrompt = 6992;
  /// Node types of the kinds offered.
  enum Kind : int { kInfills = 12, kBoundaryEdges = 15, kInternalEdges = 16 };

  QorUiDlgGaCompSelect(CWnd* parent, int kind, std::string currentName, bool plainInfillsOnly,
                       const QorGaComponentSource* source);
  ~QorUiDlgGaCompSelect() override;

  /// The name picked, in the component's own letter case; empty for none.
  const std::string& currentName() const { return mCurrentName; }
  /// Whether the dialog would offer anything.
  static bool hasComponents(const QorGaComponentSource* source, int kind, bool plainInfillsOnly);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void addObjectComponents(const QorDbGridAssembly& object);
  void addStyleComponents(const QorDbGridAssemblyStyle& style);
  /// The images of the object's or style's kind, given to the tree; a unit's
  /// infills never refer to a style.
  QorUiGaCompImages& treeImages(const KyDbObject& object, bool unit);
  /// A top-level item after the last one, with the picture of the object's class.
  HTREEITEM insertRoot(const std::string& text, const KyDbObject& object, bool unit);
  HTREEITEM insertItem(const std::string& text, int image, LPARAM data, HTREEITEM parent);
  /// Whether a component of the set matched the name asked for.
  bool fillComponents(const QorGaComponentSet& set, HTREEITEM parent);

  CTreeCtrl mTree;
  std::string mCurrentName;
  int mKind;
  bool mPlainInfillsOnly;
  const QorGaComponentSource* mSource;
  HTREEITEM mSelection = nullptr;
  std::unique_ptr<QorUiGaCompImages> mImages;
  bool mUnitImages = false;
};
