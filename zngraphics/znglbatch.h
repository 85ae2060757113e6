// Drawing held back to go to GL in one call: the painter's runs and the 3D
// renderer's. One holder at a time: whoever touches GL next sends what the
// other holds first, so GL sees every primitive in the order of the calls.
// Internal to libzngraphics; znPainter_flush is the public face.
#pragma once

namespace zn::glbatch {

using SendFn = void (*)();

// Before touching GL: sends what a holder other than `mine` keeps back.
void claim(SendFn mine);
// `mine` now keeps drawing back (after claim).
void hold(SendFn mine);
// Called by a holder's send once it has nothing left.
void release(SendFn mine);
// Sends whatever is kept back.
void sendAll();
// Called after each draw: every 32 draws GL is flushed, so that a renderer
// that queues the frame starts on it early.
void drew();

// Whether the painter's own 2D state (its projection, one-pixel lines and
// points, filled polygons) is the one in effect: set by the painter when it
// sets that state, cleared when anything else may have changed it.
bool painter2D();
void setPainter2D(bool on);

// Calls of the 3D renderer, or of code after znPainter_flush, change GL
// state the painter keeps a copy of: the painter forgets its copy at its
// next call, and its 2D state is no longer known to be in effect.
void touchedByOthers();
bool takeTouchedByOthers();

}  // namespace zn::glbatch
