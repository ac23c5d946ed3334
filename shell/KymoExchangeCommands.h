// KymoExchangeCommands.h - commands that move drawing contents between files:
// insert a drawing, write objects out to a new drawing, and external references.
#pragma once

class KymoShell;

/// Adds INSERT (a drawing file as a block, placed at a point), WBLOCK (all of
/// model space, or the objects of the handles given, to a new drawing file),
/// XATTACH (optionally as an overlay), XRELOAD, XUNLOAD, XBIND, XDETACH and
/// XPATH. A bad answer prints why and fails the command; each command that
/// changes the drawing is one undo group.
void addExchangeCommands(KymoShell& shell);
