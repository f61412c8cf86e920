// Replaced by the program entry of the main window.
int main() { return 0; }
