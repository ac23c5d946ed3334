// QorUiPsOpenFillerStyle.h - what the door and window style sheets share:
// general, dimensions, design rules, standard sizes, materials,
// classifications, the pages other modules add and the display overrides,
// with a sample of the style in the viewer; and the dictionary dialog that
// opens them.
#pragma once
#include <memory>
#include <string>

#include "QorOpeningStyles.h"
#include "QorStrList.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiPsFloatingViewerBased.h"

class KyDbEntity;
class QorUiPpOpenFillerStyleDgnRules;
class QorUiPpOpenFillerStyleDim;
class QorUiPpStdSizeOpening;

/// A family's sheet: its caption, its kind name, its element class and the
/// help topic of its standard sizes.
struct QorStyleSheetForm {
  int caption;
  const char* kindName;
  QorOpenFillerKind kind;
  UINT stdSizeHelpTopic;
};

class QorUiPsOpenFillerStyle : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsOpenFillerStyle)
public:
  /// The sheet edits one style: the general page checks a new name itself.
  /// It owns the pages given.
  QorUiPsOpenFillerStyle(CWnd* parent, const KyDbObjectIdArray& ids, const QorStyleSheetForm& form,
                         QorUiPpOpenFillerStyleDim* dimensions,
                         QorUiPpOpenFillerStyleDgnRules* designRules);

  /// A door or window of the style, for the viewer; null for another record.
  KyDbEntity* createPreviewObject() override;

  QorUiPpOpenFillerStyleDim* dimensionsPage() const { return mDimensions; }
  QorUiPpOpenFillerStyleDgnRules* designRulesPage() const { return mDesignRules; }
  QorUiPpStdSizeOpening* standardSizesPage() const { return mStandardSizes; }

private:
  QorOpenFillerKind mKind;
  QorUiPpOpenFillerStyleDim* mDimensions;
  QorUiPpOpenFillerStyleDgnRules* mDesignRules;
  QorUiPpStdSizeOpening* mStandardSizes;
};

/// A door or window of the style, of no drawing, as the viewers show it;
/// null when it can't take the style.
std::unique_ptr<KyDbEntity> qorOpenFillerStyleSample(const QorDbOpenFillerStyle& style);

class QorUiDlgOpenFillerStyleDict : public QorUiDlgDictEditor {
public:
  /// The accessor stays the caller's and must have answered `isValid`.
  QorUiDlgOpenFillerStyleDict(CWnd* parent, QorDict* styles, QorOpenFillerKind kind);

  /// The style sheet over the record; its id when the user pressed OK.
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override;
  void drawInViewer(QorStreamKymo* stream) override;

protected:
  /// The family's sheet over the style.
  virtual std::unique_ptr<QorUiPsOpenFillerStyle> createSheet(const KyDbObjectIdArray& ids) = 0;

private:
  QorOpenFillerKind mKind;
};
