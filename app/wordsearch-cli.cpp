#include <cstdio>
int main() { std::puts("wordsearch-cli: under construction"); return 0; }
