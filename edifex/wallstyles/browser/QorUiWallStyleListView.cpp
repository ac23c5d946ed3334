// QorUiWallStyleListView.cpp - the wall style list of the browser's right pane.
#include "QorUiWallStyleListView.h"

IMPLEMENT_DYNCREATE(QorUiWallStyleListView, CListView)
