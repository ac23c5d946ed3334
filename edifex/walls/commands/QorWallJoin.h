// QorWallJoin.h - "QorWallJoin": two walls that meet end to end along one
// line or one circle become one wall, with what each carried kept in place.
#pragma once
#include "KyErrorStatus.h"

class QorDbWall;

/// Joins the second wall into the first and erases the second; both open
/// for write. eInvalidInput, nothing changed, when they can't be joined
/// (another style, width, kind, justification or normal, not collinear or
/// concentric, not touching end to end, overlapping). A second wall running
/// the other way is reversed first (and so reopened). On success the first
/// wall is open for write again (closed and reopened inside); the caller
/// closes both, whichever pointers are not null.
Kymo::ErrorStatus qorWallJoin(QorDbWall*& first, QorDbWall*& second);

/// "QorWallJoin": two walls picked, the second joined into the first.
void qorWallJoinCommand();
