// Linked into the test programs that draw with Mesa's software GL: LeakSanitizer's check at exit
// can crash while it stops the driver's threads, so it is off by default there. Address and
// undefined-behaviour checks stay on.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
