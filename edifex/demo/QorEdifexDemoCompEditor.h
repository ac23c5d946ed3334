// QorEdifexDemoCompEditor.h - the component editor's panes over a document,
// in a window of its own, until the style pages host them: the element list
// of the divisions above, the first repeat division's parameters below.
#pragma once
#include "QorRmWindows.h"
#include "QorSplitterWnd.h"

class QorUiDocGaCompBase;

class QorEdifexDemoCompEditor : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 100;

  explicit QorEdifexDemoCompEditor(QorUiDocGaCompBase& doc);
  ~QorEdifexDemoCompEditor() override;

  BOOL OnInitDialog() override;
  /// Every pane keeps what it holds first; a pane that refuses keeps the editor open.
  void OnOK() override;

private:
  QorUiDocGaCompBase& mDoc;
  QorSplitterWnd mSplitter;
};
