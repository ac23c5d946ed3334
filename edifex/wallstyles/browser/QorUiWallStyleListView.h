// QorUiWallStyleListView.h - the wall styles of the document's current
// drawing, the right pane of the wall style browser while a drawing is
// chosen. The view is the list control itself; the document sets its view
// style (icons, list or details).
#pragma once
#include "KyAfxViews.h"

class QorUiWallStyleListView : public CListView {
  DECLARE_DYNCREATE(QorUiWallStyleListView)
};
