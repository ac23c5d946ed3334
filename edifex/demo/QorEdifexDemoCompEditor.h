// QorEdifexDemoCompEditor.h - the component editor's panes over a document,
// in a window of its own, until the style pages host them: the element list
// of one kind above (the divisions unless told), the parameters of its
// first component below (of the first repeat division); or the grid
// definition's rows above and the current row's component below.
#pragma once

#include "QorRmWindows.h"
#include "QorSplitterWnd.h"
#include "QorUiDocGaStyleComponents.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaUnnamedComponents.h"
#include "QorUiPpGaCompBase.h"

class QorUiDocGaCompBase;

class QorEdifexDemoCompEditor : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 100;

  /// `listKind` a QorGaCompKind from infills to internal edges, or the grid
  /// kind for the grid definition's rows.
  explicit QorEdifexDemoCompEditor(QorUiDocGaCompBase& doc, int listKind);
  ~QorEdifexDemoCompEditor() override;

  BOOL OnInitDialog() override;
  /// Every pane keeps what it holds first; a pane that refuses keeps the editor open.
  void OnOK() override;

private:
  QorUiDocGaCompBase& mDoc;
  int mListKind;
  QorSplitterWnd mSplitter;
};

/// The component editor as a page of a grid-assembly style's sheet, until
/// the curtain-wall style sheet has its own: it edits a copy of the style's
/// components, which the sheet's OK writes back.
class QorEdifexDemoGaCompPage : public QorUiPpGaCompBase {
public:
  static constexpr UINT kTemplate = 101;
  static constexpr UINT kCaption = 33;

  explicit QorEdifexDemoGaCompPage(QorAppKpx* application);
  void attachDocument() override;
  void loadFromObject(KyDbObject* object) override;
  /// The edited copy goes into the style the sheet opened for write.
  void applyToObject(KyDbObject* object) override;
  QorUiDocGaStyleComponents& document() { return mDocument; }

private:
  QorUiGaCompImages mImages;
  QorUiGaUnnamedComponents mUnnamed;
  QorUiDocGaStyleComponents mDocument;
};
