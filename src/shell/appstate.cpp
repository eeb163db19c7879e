/*
 * Hands out one AppState, made on the first call and kept for the rest of the run.
 */
#include "shell/appstate.h"

AppState& AppState::instance() {
  static AppState state;
  return state;
}
