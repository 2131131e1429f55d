/* A tiny window manager that also asks a window every 20 ms whether it answers: a _NET_WM_PING is answered by the
   program's own event loop, so the time to its answer is how long the window was not answering.  Usage:
     freeze-probe TARGETFILE [THRESHOLD_MS]
   Maps and focuses every window that asks to be shown.  Once TARGETFILE holds a window id, pings that window
   until TARGETFILE holds "stop", printing every wait over the threshold and at the end the longest wait. */
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <poll.h>
static double now_ms(void){struct timespec t;clock_gettime(CLOCK_MONOTONIC,&t);return t.tv_sec*1e3+t.tv_nsec/1e6;}
static int ignore(Display*d,XErrorEvent*e){(void)d;(void)e;return 0;}
int main(int argc,char**argv){
  if(argc<2){fprintf(stderr,"usage: freeze-probe TARGETFILE [THRESHOLD_MS]\n");return 2;}
  Display*d=XOpenDisplay(NULL); if(!d){fprintf(stderr,"no display\n");return 2;}
  XSetErrorHandler(ignore);
  double thr=argc>2?atof(argv[2]):100;
  Window root=DefaultRootWindow(d);
  XSelectInput(d,root,SubstructureRedirectMask|SubstructureNotifyMask);
  Atom proto=XInternAtom(d,"WM_PROTOCOLS",False), ping=XInternAtom(d,"_NET_WM_PING",False);
  int fd=ConnectionNumber(d);
  Window target=0; double start=0, sent=0, longest=0; long n=0, over=0; unsigned long seq=0; int waiting=0;
  double nextcheck=0;
  for(;;){
    while(XPending(d)){
      XEvent e; XNextEvent(d,&e);
      if(e.type==MapRequest){ XMapWindow(d,e.xmaprequest.window); XSetInputFocus(d,e.xmaprequest.window,RevertToPointerRoot,CurrentTime);} 
      else if(e.type==ConfigureRequest){ XWindowChanges c={e.xconfigurerequest.x,e.xconfigurerequest.y,e.xconfigurerequest.width,
          e.xconfigurerequest.height,e.xconfigurerequest.border_width,e.xconfigurerequest.above,e.xconfigurerequest.detail};
        XConfigureWindow(d,e.xconfigurerequest.window,e.xconfigurerequest.value_mask,&c);} 
      else if(e.type==ClientMessage && waiting && (Atom)e.xclient.data.l[0]==ping && (unsigned long)e.xclient.data.l[1]==seq){
        double wait=now_ms()-sent; waiting=0; n++; if(wait>longest) longest=wait;
        if(wait>thr){ over++; printf("at %6.0f ms: waited %.0f ms\n", sent-start, wait); fflush(stdout);} }
    }
    double t=now_ms();
    if(t>=nextcheck){ nextcheck=t+100; FILE*f=fopen(argv[1],"r"); char buf[64]={0};
      if(f){ if(fgets(buf,sizeof buf,f)){ if(!strncmp(buf,"stop",4)){ if(target) break; } else if(!target){ target=strtoul(buf,0,0); if(target) start=now_ms(); } } fclose(f);} }
    if(target && !waiting && t>=sent+20){
      XEvent e; memset(&e,0,sizeof e); e.xclient.type=ClientMessage; e.xclient.window=target; e.xclient.message_type=proto; e.xclient.format=32;
      e.xclient.data.l[0]=ping; e.xclient.data.l[1]=++seq; e.xclient.data.l[2]=target;
      sent=now_ms(); XSendEvent(d,target,False,NoEventMask,&e); XFlush(d); waiting=1; }
    struct pollfd p={fd,POLLIN,0}; poll(&p,1,5);
  }
  if(waiting){ double wait=now_ms()-sent; if(wait>longest) longest=wait; }
  printf("pings %ld, over %.0f ms: %ld, longest %.0f ms\n", n, thr, over, longest);
  return 0;
}
