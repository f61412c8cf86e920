// Replaced by the self-extractor stub program.
int main() { return 0; }
