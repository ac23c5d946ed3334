// QorUiWallStyleListView.h - the wall style list, the right pane of the wall
// style browser while a drawing is chosen. The view is the list control
// itself: the document puts it into the pane and sets its view style
// (large or small icons, a list or details).
#pragma once
#include "KyAfxViews.h"

class QorUiWallStyleListView : public CListView {
  DECLARE_DYNCREATE(QorUiWallStyleListView)
};
