// A reference of the start-up benchmark: a program that does nothing, linked
// with every library of the client's link line, each one loaded at start. Its
// time is what the dynamic loader alone costs for all of them.
int main() { return 0; }
