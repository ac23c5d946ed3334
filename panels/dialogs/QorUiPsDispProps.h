// QorUiPsDispProps.h - the display-properties sheet: the entity and hatch
// components of one display-properties record, with what the plug-ins add
// under "DISPPROPS"; resizable both ways, titled after the representation
// that draws with the record, and kept where the user left it.
#pragma once
#include <memory>
#include <string>

#include "QorUiPs.h"

class QorDbDispProps;
class QorRegDefsUi;

class QorUiPsDispProps : public QorUiPsObject {
  DECLARE_DYNAMIC(QorUiPsDispProps)
public:
  static constexpr int kCaption = 23699;
  static constexpr const char* kSectionName = "DispPropsPropertySheet";

  /// The open display properties; the caption stays the resource's.
  QorUiPsDispProps(CWnd* parent, KyDbObject* dispProps);
  /// The first id names the display properties.
  QorUiPsDispProps(CWnd* parent, const KyDbObjectIdArray& ids);

  /// The class, the representation and what it is; empty when no
  /// representation that opens draws with the record.
  const std::string& objectDescription() const { return mObjectDescription; }
  /// Where the record was chosen: the focused item of a grouped-list parent.
  const std::string& contextText() const { return mContextText; }

  std::string defaultSectionName() const override { return kSectionName; }
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  /// A page for entity components and one for hatch components, each when there is one.
  void addComponentPages(const QorDbDispProps* props);
  void describe(const QorDbDispProps& props);
  /// Where the placement is kept; null without a section name.
  std::unique_ptr<QorRegDefsUi> keptPlacement() const;

  std::string mObjectDescription;
  std::string mContextText;
};
