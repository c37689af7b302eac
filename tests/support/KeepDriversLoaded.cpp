// Sanitized test builds only: keeps the software GL driver loaded until the process ends.
//
// The GL library unloads its driver when the window closes; the leak checker, which reports at
// exit, then cannot tell which library the driver's own allocations came from, and its list of
// library leaks to ignore cannot match them. Loading the driver once more, never to be
// unloaded, keeps its name in every report.
#include <dlfcn.h>

#include <initializer_list>

namespace {

__attribute__((constructor)) void keepDriversLoaded() {
  for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                           "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
    dlopen(path, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
  }
}

}  // namespace
