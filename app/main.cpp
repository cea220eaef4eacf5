#include "app/CTrainerApp.h"

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
