// QorClassifyCommand.h - QorClassify: assigns a classification of a
// classification system to a style, making either when the drawing lacks it.
#pragma once

void qorAddClassifyCommand();
void qorRemoveClassifyCommand();
