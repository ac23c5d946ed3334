// KymoAuditCommands.h - commands that check and tidy a drawing: audit it,
// recover a drawing file, and purge what nothing uses.
#pragma once

class KymoShell;

/// Adds AUDIT (asks whether to fix what it finds; prints an audit line per
/// error and a summary), RECOVER (opens a drawing file and audits it, fixing
/// errors; a file the reader refuses can't be recovered) and PURGE (erases
/// layers, linetypes, text and dimension styles and blocks that nothing uses,
/// the standard ones kept). Fixing and purging are one undo group each.
void addAuditCommands(KymoShell& shell);
