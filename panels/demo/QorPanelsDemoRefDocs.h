// QorPanelsDemoRefDocs.h - PANELDEMO RefDocs: the reference documents of a
// picked mass element in its reference-document worksheet.
#pragma once

/// Asks for a mass element and for files to keep with it as documents, then
/// opens its reference-document worksheet and says how many it keeps.
void qorDemoShowRefDocs();
