// QorPanelsDemoDownload.h - PANELDEMO Download: asks for pairs of a source
// address and a destination file, downloads them behind the progress window
// and says how it went.
#pragma once

void qorDemoDownload();
