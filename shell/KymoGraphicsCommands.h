// KymoGraphicsCommands.h - the host program's graphics commands: pictures of
// the working drawing and grip drags.
#pragma once

class KymoShell;

/// Adds RENDER (FILE.png|.svg|.pdf [VIEW] [--size WxH] [--mode wire|hidden|shaded])
/// and GRIP (HANDLE N DX,DY,DZ).
void addGraphicsCommands(KymoShell& shell);
