// KyEdUserBreak.h - the user's break of a long host operation (Escape while
// the host works): it waits until whoever polls for it takes it, and a
// caller that must finish what it draws switches breaks off meanwhile.
#pragma once

/// Escape pressed while the host works: a break waits to be taken.
void kyedPostUsrbrk();
/// True, and the break taken, when one waits and breaks are on.
bool kyedUsrbrk();
/// While breaks are off a waiting break stays waiting.
void kyedDisableUsrbrk();
void kyedEnableUsrbrk();
bool kyedIsUsrbrkDisabled();
