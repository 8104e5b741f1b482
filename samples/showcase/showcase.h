/* showcase.h - the pages of the guided tour, in the order main runs them. */
#ifndef SHOWCASE_H
#define SHOWCASE_H

/* Control pages; each runs its own control manager until a handler exits it. */
void BaseButtonDemo(void);
void BaseMenuDemo(void);
void PullDownMenuDemo(void);
void BaseTextBoxDemo(void);
void BaseWindowDemo(void);
void PopUpWindowDemo(void);

#endif /* SHOWCASE_H */
