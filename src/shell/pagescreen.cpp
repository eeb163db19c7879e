#include "shell/pagescreen.h"

ShellHooks& ShellHooks::instance() {
  static ShellHooks hooks;
  return hooks;
}
