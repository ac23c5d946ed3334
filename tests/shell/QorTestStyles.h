// QorTestStyles.h - the test plug-in's command-line manager of mass-element styles.
#pragma once

/// New, Copy, Edit (the description), Purge and ? on the drawing's mass-element styles.
void qorTestManageMassElemStyles();
