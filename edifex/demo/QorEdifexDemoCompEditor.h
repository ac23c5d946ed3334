// QorEdifexDemoCompEditor.h - the component editor's panes over a document,
// in a window of its own, until the style pages host them: the element list
// of one kind above (the divisions unless told), the parameters of its
// first component below (of the first repeat division); or the grid
// definition's rows above and the current row's component below.
#pragma once
#include "QorRmWindows.h"
#include "QorSplitterWnd.h"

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
