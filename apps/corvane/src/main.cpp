/*
 * Passes the arguments to runClient and exits with its result.
 */
#include "entry/run_client.h"

int main(int argc, char* argv[]) { return runClient(argc, argv); }
