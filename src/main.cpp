#include "app/App.h"

int main(int argc, char** argv) { return app::run_app(argc, argv); }
