/*
 * Calls protectProcess before runQuillon, whose result becomes the exit code.
 */
#include "app/application.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    protectProcess();
    return runQuillon(argc, argv);
}
