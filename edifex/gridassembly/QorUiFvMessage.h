// QorUiFvMessage.h - the component editor's lower pane when the selected
// row has nothing of its own to edit: one text the document gives it.
#pragma once
#include "QorUiFvDynamic.h"

class QorUiFvMessage : public QorUiFvDynamic {
  DECLARE_DYNCREATE(QorUiFvMessage)
public:
  static constexpr UINT kTemplate = 1973;
  static constexpr int kText = 7014;

  QorUiFvMessage();
  void DoDataExchange(CDataExchange* dx) override;
  /// A message notice replaces the text; other hints repaint as usual.
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  /// The text fills the view as it grows.
  void layoutControls() override;

private:
  CStatic mText;
};
