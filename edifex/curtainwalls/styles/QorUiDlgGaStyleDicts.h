// QorUiDlgGaStyleDicts.h - the editors of a drawing's curtain-wall,
// curtain-wall unit and window-assembly styles: the styles of one kind with
// New, Copy, Purge, Import/Export and renaming in place, the selected style's
// sample element in the viewer, and Edit opening the kind's style sheet.
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "QorEdifexStyles.h"
#include "QorGaStyleCommands.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiPsCwStyles.h"

/// What the three editors share: `runSheet` opens the kind's style sheet;
/// `kind` says which styles it edits and where the editor keeps its place.
class QorUiDlgGaStyleDict : public QorUiDlgDictEditor {
public:
  /// `source`, when given, an element whose copy the sheet shows.
  QorUiDlgGaStyleDict(CWnd* parent, QorDict* dictionary, const QorGaStyleSheetKind& kind,
                      QorGaStyleSheetRun runSheet, const KyDbObjectId* source);

  void defaultSectionName(std::string& out) const override { out = mKind.editorSection; }
  /// The style on its sheet; null unless a style of the kind was edited and kept.
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override;
  /// The selected style's sample element.
  void drawInViewer(QorStreamKymo* stream) override;

  const KyDbObjectId& sourceObjectId() const { return mSourceObjectId; }

private:
  const QorGaStyleSheetKind& mKind;
  QorGaStyleSheetRun mRunSheet;
  KyDbObjectId mSourceObjectId;
};

/// One kind's editor: its dictionary `Dict` and its style sheet `Sheet`.
template <class Dict, class Sheet> class QorUiDlgGaStyleDictOf : public QorUiDlgGaStyleDict {
public:
  QorUiDlgGaStyleDictOf(CWnd* parent, Dict* dictionary, const KyDbObjectId* source = nullptr)
      : QorUiDlgGaStyleDict(parent, dictionary, Sheet::kKind, &qorRunGaStyleSheet<Sheet>, source)
  {
  }
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override
  {
    return std::make_unique<Dict>(database);
  }
};

using QorUiDlgCwLayoutStyleDict =
    QorUiDlgGaStyleDictOf<QorDictCurtainWallLayoutStyle, QorUiPsCwLayoutStyle>;
using QorUiDlgCwUnitStyleDict =
    QorUiDlgGaStyleDictOf<QorDictCurtainWallUnitStyle, QorUiPsCwUnitStyle>;
using QorUiDlgWinAssemblyStyleDict =
    QorUiDlgGaStyleDictOf<QorDictWindowAssemblyStyle, QorUiPsWinAssemblyStyle>;
