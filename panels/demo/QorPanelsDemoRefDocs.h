// QorPanelsDemoRefDocs.h - PANELDEMO RefDocs: the reference documents of a
// picked mass element in the reference-document list.
#pragma once

class QorAppKpx;

/// Asks for a mass element and for files to keep with it as documents, then
/// lists all of its documents until the user closes.
void qorDemoShowRefDocs(QorAppKpx* application);
