// KyGiAnnotationDraw.h - the graphics of annotation made from its own data: a
// dimension's lines, arrowheads and text from its points and dimension style,
// and a leader's line with its arrowhead.
#pragma once

class KyDbDimension;
class KyDbLeader;
class KyDbMLeader;
class KyGiWorldDraw;

/// Extension lines, dimension line or arc, arrowheads and the measurement (or
/// the text that replaces it, "<>" standing for the measurement) of the linear
/// and three-point angular kinds; other kinds have no points to draw from.
void kygiDrawDimensionGraphics(const KyDbDimension& dimension, KyGiWorldDraw& wd);
/// The leader's segments, with an arrowhead of the drawing's dimension style
/// at the first vertex when it has one.
void kygiDrawLeader(const KyDbLeader& leader, KyGiWorldDraw& wd);
/// The multileader's leader lines to their landings with an arrowhead at
/// each line's start, the doglegs, and its note; its block is the caller's.
void kygiDrawMLeaderLines(const KyDbMLeader& leader, KyGiWorldDraw& wd);
