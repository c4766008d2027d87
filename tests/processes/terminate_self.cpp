// Ends itself through terminate_process with the id 0 ("zero") or the id left out
// ("omitted"). The process ends with code 0 there; 7 means the call came back.
#include <cstring>

#include "installer/processes.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "omitted") == 0) {
    installer::terminate_process();
  } else {
    installer::terminate_process(0);
  }
  return 7;
}
