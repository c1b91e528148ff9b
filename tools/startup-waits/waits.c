// Preloaded into a program started with QLM_FIRST_PAINT_FD (see
// src/app/Atlavant.cpp): counts the replies the program waits for from the
// display server until its first paint, and writes the figure to stderr
// when the program tells of that paint.
//
// A wait is a request whose reply is waited for; the library asks for each
// reply twice (the second finds it there), so those are counted apart as
// repeated. "main" is the waits of the main thread, "connections" those of
// each display connection in the order they were first used.
// With STARTUP_WAITS_TRACE set, a backtrace of each wait goes to stderr too;
// with STARTUP_WAITS_EXIT set, the program ends at its first paint.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

enum { kConnections = 16 };

static int s_notice = -1;
static int s_trace;
static int s_done;
static int s_waits;
static int s_mainWaits;
static int s_repeated;
static void* s_connection[kConnections];
static uint32_t s_lastRequest[kConnections];
static int s_connectionWaits[kConnections];

__attribute__((constructor)) static void Begin(void)
{
    const char* fd = getenv("QLM_FIRST_PAINT_FD");
    if (fd)
        s_notice = atoi(fd);
    s_trace = getenv("STARTUP_WAITS_TRACE") != NULL;
}

static void Count(void* connection, uint32_t request)
{
    if (s_done)
        return;
    int i = 0;
    while (i < kConnections && s_connection[i] && s_connection[i] != connection)
        ++i;
    if (i == kConnections)
        return;
    if (s_connection[i] == connection && s_lastRequest[i] == request) {
        ++s_repeated;
        return;
    }
    s_connection[i] = connection;
    s_lastRequest[i] = request;
    ++s_connectionWaits[i];
    ++s_waits;
    if (gettid() == getpid())
        ++s_mainWaits;
    if (s_trace) {
        void* frames[48];
        const int n = backtrace(frames, 48);
        fprintf(stderr, "WAIT %d connection %d\n", s_waits, i);
        backtrace_symbols_fd(frames, n, 2);
        fprintf(stderr, "END\n");
    }
}

void* xcb_wait_for_reply(void* c, unsigned int request, void** e)
{
    static void* (*next)(void*, unsigned int, void**);
    if (!next)
        next = (void* (*)(void*, unsigned int, void**))dlsym(RTLD_NEXT, "xcb_wait_for_reply");
    Count(c, request);
    return next(c, request, e);
}

void* xcb_wait_for_reply64(void* c, uint64_t request, void** e)
{
    static void* (*next)(void*, uint64_t, void**);
    if (!next)
        next = (void* (*)(void*, uint64_t, void**))dlsym(RTLD_NEXT, "xcb_wait_for_reply64");
    Count(c, (uint32_t)request);
    return next(c, request, e);
}

ssize_t write(int fd, const void* buffer, size_t size)
{
    static ssize_t (*next)(int, const void*, size_t);
    if (!next)
        next = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    if (fd != s_notice || s_notice <= 2 || s_done)
        return next(fd, buffer, size);
    s_done = 1;
    char line[256];
    int n = snprintf(line, sizeof line, "waits %d main %d repeated %d connections", s_waits, s_mainWaits,
                     s_repeated);
    for (int i = 0; i < kConnections && s_connection[i] && n < (int)sizeof line - 16; ++i)
        n += snprintf(line + n, sizeof line - n, " %d", s_connectionWaits[i]);
    line[n++] = '\n';
    next(2, line, (size_t)n);
    const ssize_t written = next(fd, buffer, size);
    if (getenv("STARTUP_WAITS_EXIT"))
        _exit(0);
    return written;
}
