// QorPanelsDemoReportList.h - PANELDEMO ReportList: the drawing's mass
// elements as rows of cells in the report list for cells.
#pragma once

class QorAppKpx;

/// Shows the table until the user closes it; Close writes the sizes back.
void qorDemoShowReportList(QorAppKpx* application);
