// Stands in for a program that never ends and ignores a polite stop: the
// PRM recovery test runs it as "curl" to reach the dialog's own time limit.
#include <csignal>
#include <unistd.h>

int main()
{
    std::signal(SIGTERM, SIG_IGN);
    for (;;)
        pause();
}
