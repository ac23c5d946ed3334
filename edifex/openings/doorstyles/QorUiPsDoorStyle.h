// QorUiPsDoorStyle.h - the door style sheet (general, dimensions, design
// rules, standard sizes, materials, classifications, the pages other modules
// add and the display overrides), and the dictionary dialog of door styles
// that opens it.
#pragma once
#include <memory>
#include <string>

#include "QorStrList.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiPsFloatingViewerBased.h"

class KyDbEntity;
class QorDbDoorStyle;
class QorUiPpDoorStyleDgnRules;
class QorUiPpDoorStyleDim;
class QorUiPpStdSizeOpening;

class QorUiPsDoorStyle : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsDoorStyle)
public:
  static constexpr int kCaption = 6858;
  static constexpr UINT kStdSizeHelpTopic = 7309;

  /// The sheet edits one style: the general page checks a new name itself.
  QorUiPsDoorStyle(CWnd* parent, const KyDbObjectIdArray& ids);

  /// A door of the style, for the viewer; null for another record.
  KyDbEntity* createPreviewObject() override;

  QorUiPpDoorStyleDim* dimensionsPage() const { return mDimensions; }
  QorUiPpDoorStyleDgnRules* designRulesPage() const { return mDesignRules; }
  QorUiPpStdSizeOpening* standardSizesPage() const { return mStandardSizes; }

private:
  QorUiPpDoorStyleDim* mDimensions;
  QorUiPpDoorStyleDgnRules* mDesignRules;
  QorUiPpStdSizeOpening* mStandardSizes;
};

/// A door of the style, of no drawing, as the viewers show it.
std::unique_ptr<KyDbEntity> qorDoorStyleSample(const QorDbDoorStyle& style);

class QorUiDlgDoorStyleDict : public QorUiDlgDictEditor {
public:
  /// The accessor stays the caller's and must have answered `isValid`.
  QorUiDlgDoorStyleDict(CWnd* parent, QorDict* styles);

  void defaultSectionName(std::string& out) const override { out = "DoorStyleDictEditor"; }
  /// The door style sheet over the record; its id when the user pressed OK.
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override;
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override;
  void drawInViewer(QorStreamKymo* stream) override;
};
