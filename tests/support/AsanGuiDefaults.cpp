// The sanitizers' defaults of the address-sanitizer GUI test program, for
// every run of it, its listing of the tests included (which ctest starts
// without the tests' environment): no leak search, since the toolkit and
// the libraries under it keep what they allocate until the process ends,
// and a stop at the first report.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0:abort_on_error=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
