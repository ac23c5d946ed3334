// QorUiPsCwStyles.h - the style sheets of curtain walls, curtain-wall units
// and window assemblies: General, (window assemblies: Design Rules),
// Components, Overrides, Materials, Classifications, other modules' pages
// and display overrides, with a sample element of the style (or a copy of
// the element the sheet was opened from) in the floating viewer.
#pragma once
#include <memory>
#include <string>

#include "KyDbObjectId.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaUnnamedComponents.h"
#include "QorUiPsFloatingViewerBased.h"

class KyRxClass;
class QorUiPpGaStyleComponents;

/// What sets one kind's sheet apart from the others'.
struct QorGaStyleSheetKind {
  int caption;
  const char* sheetName;
  const KyRxClass* (*styleClass)();
  const KyRxClass* (*elementClass)();
  UINT componentsHelp;
  UINT overridesHelp;
  /// Where the sheet and its viewer keep their places.
  const char* section;
};

class QorUiPsGaElementStyle : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsGaElementStyle)
public:
  /// The component editor's node an element kind opens the sheet on:
  /// 1 → 23, 2 → 1, 3 → 12 (the infills), 4 → 14, 5 → 15, 6 → 16; 0 for
  /// any other kind, which keeps the sheet's own choice of page.
  static int nodeCodeOfKind(int kind);

  ~QorUiPsGaElementStyle() override;

  std::string defaultSectionName() const override { return mKind.section; }
  /// A laid-out copy of the element the sheet was opened from while it
  /// opens, else the style's sample element; null when the sheet edits no
  /// single style of its class. The viewer owns it.
  KyDbEntity* createPreviewObject() override;

  QorUiGaCompImages& images() { return *mImages; }
  QorUiGaUnnamedComponents& unnamedComponents() { return mUnnamed; }
  QorUiPpGaStyleComponents* componentsPage() const { return mComponents; }

protected:
  /// `ids` the style to edit (exactly one); `source` an element of the
  /// style or null; `images` the kind's component pictures and choices.
  QorUiPsGaElementStyle(const QorGaStyleSheetKind& kind, CWnd* parent, const KyDbObjectIdArray& ids,
                        const KyDbObjectId* source, std::unique_ptr<QorUiGaCompImages> images);
  /// The pages in their order; `rules` (when given) second. An element kind
  /// of 1 to 6 makes the components page the first shown, on its node.
  void addPages(QorUiPpGaStyleComponents* components, QorUiPpObject* rules, int initialKind);

private:
  KyDbEntity* copyOfSource() const;

  const QorGaStyleSheetKind& mKind;
  KyDbObjectId mSourceObjectId;
  std::unique_ptr<QorUiGaCompImages> mImages;
  QorUiGaUnnamedComponents mUnnamed;
  QorUiPpGaStyleComponents* mComponents = nullptr;
};

class QorUiPsCwLayoutStyle : public QorUiPsGaElementStyle {
  DECLARE_DYNAMIC(QorUiPsCwLayoutStyle)
public:
  static const QorGaStyleSheetKind kKind;
  QorUiPsCwLayoutStyle(CWnd* parent, const KyDbObjectIdArray& ids, int initialKind = 0,
                       const KyDbObjectId* source = nullptr);
};

class QorUiPsCwUnitStyle : public QorUiPsGaElementStyle {
  DECLARE_DYNAMIC(QorUiPsCwUnitStyle)
public:
  static const QorGaStyleSheetKind kKind;
  QorUiPsCwUnitStyle(CWnd* parent, const KyDbObjectIdArray& ids, int initialKind = 0,
                     const KyDbObjectId* source = nullptr);
};

/// The only one with a Design Rules page, second. Its section keeps the
/// spelling "WindowAssemblyStypeProps": stored viewer places are under it.
class QorUiPsWinAssemblyStyle : public QorUiPsGaElementStyle {
  DECLARE_DYNAMIC(QorUiPsWinAssemblyStyle)
public:
  static const QorGaStyleSheetKind kKind;
  QorUiPsWinAssemblyStyle(CWnd* parent, const KyDbObjectIdArray& ids, int initialKind = 0,
                          const KyDbObjectId* source = nullptr);
};
