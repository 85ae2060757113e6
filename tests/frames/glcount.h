// A count of GL draws (glBegin/glEnd pairs and array draws), made by
// entry points of this program that the libraries bind to before libGL's.
#pragma once

namespace zntest {

// Draws since the last reset.
long glDraws();
void resetGlDraws();

}  // namespace zntest
